/*
 * Reads and writes PNG files through libpng, reporting failures as ErreurImage. Reading starts by
 * parsing the header; the caller then takes either the size alone or the decoded pixels from the
 * same object. Writing hands the Image buffer directly to libpng. The FILE stays open in both
 * directions and remains the caller's to close.
 */
#include <png.h>

#include "album/image/codecs/codecs.h"

namespace qw {
namespace {

// libpng's simplified interface, released on every way out.
class LecturePng {
 public:
  explicit LecturePng(std::FILE* f) {
    image_.version = PNG_IMAGE_VERSION;
    // A throw here skips the destructor, which is fine because libpng frees its own state when
    // this call fails.
    if (!png_image_begin_read_from_stdio(&image_, f)) throw ErreurImage("En-tête PNG illisible");
  }
  ~LecturePng() { png_image_free(&image_); }
  LecturePng(const LecturePng&) = delete;
  LecturePng& operator=(const LecturePng&) = delete;

  Dimensions dimensions() const { return {static_cast<int>(image_.width), static_cast<int>(image_.height)}; }

  Image decoder() {
    // The size comes from the file, so it is checked before the allocation below.
    verifier_dimensions(image_.width, image_.height);
    const bool alpha = (image_.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format asks libpng to convert palette, grey or 16-bit data to 8-bit RGB or RGBA.
    image_.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Image img(static_cast<int>(image_.width), static_cast<int>(image_.height), alpha ? 4 : 3);
    // A row stride of 0 means packed rows, the layout Image uses.
    if (!png_image_finish_read(&image_, nullptr, img.pixels.get(), 0, nullptr))
      throw ErreurImage("Image PNG illisible");
    return img;
  }

 private:
  png_image image_{};
};

}  // namespace

Dimensions sonder_png(std::FILE* f) { return LecturePng(f).dimensions(); }

Image charger_png(std::FILE* f) { return LecturePng(f).decoder(); }

void enregistrer_png(const Image& img, std::FILE* f) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.largeur);
  image.height = static_cast<png_uint_32>(img.hauteur);
  image.format = img.canaux == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const bool ecrit = png_image_write_to_stdio(&image, f, 0, img.pixels.get(), 0, nullptr);
  png_image_free(&image);
  // Thrown only after png_image_free, so a failed write releases libpng's state too.
  if (!ecrit) throw ErreurImage("Aperçu PNG impossible à écrire");
}

}  // namespace qw
