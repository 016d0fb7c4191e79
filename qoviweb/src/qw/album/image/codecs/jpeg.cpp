// libjpeg reports errors by a jump back to the setjmp of the call: each function that sets one holds
// nothing with a destructor of its own, so the jump skips no clean-up.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "album/image/codecs/codecs.h"

namespace qw {
namespace {

// The library only knows mgr; as the first member it shares its address with the whole structure,
// which lets sortir cast the pointer back and reach saut.
struct ErreurJpeg {
  jpeg_error_mgr mgr;
  std::jmp_buf saut;
};

// The library does not expect error_exit to return. The jump makes setjmp return 1, the function
// that called it returns false, and its caller throws from ordinary C++ code.
[[noreturn]] void sortir(j_common_ptr c) { std::longjmp(reinterpret_cast<ErreurJpeg*>(c->err)->saut, 1); }

// Warnings stay silent, but data cut short is not taken for a photo with a grey bottom.
void message(j_common_ptr c, int niveau) {
  // A negative level is a warning. Running out of data or meeting a marker too early is raised to
  // an error; other warnings are ignored.
  const int code = c->err->msg_code;
  if (niveau < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) sortir(c);
}

void taire(j_common_ptr) {}

ErreurJpeg erreurs() {
  ErreurJpeg e{};
  jpeg_std_error(&e.mgr);
  e.mgr.error_exit = sortir;
  e.mgr.emit_message = message;
  e.mgr.output_message = taire;
  return e;
}

// Owns one decompressor over a file that the caller keeps open. entete must run before decoder,
// which carries on from the header already read. Copying is forbidden because cinfo_.err points
// inside the object.
class Lecture {
 public:
  explicit Lecture(std::FILE* f) : erreur_(erreurs()) {
    cinfo_.err = &erreur_.mgr;
    if (!creer(f)) throw ErreurImage("Décodeur JPEG indisponible");
    cree_ = true;
  }
  ~Lecture() {
    if (cree_) jpeg_destroy_decompress(&cinfo_);
  }
  Lecture(const Lecture&) = delete;
  Lecture& operator=(const Lecture&) = delete;

  Dimensions entete() {
    if (!lire_entete()) throw ErreurImage("En-tête JPEG illisible");
    return {static_cast<int>(cinfo_.image_width), static_cast<int>(cinfo_.image_height)};
  }

  Image decoder(int diviseur) {
    Image img;
    if (!lignes(diviseur, img)) throw ErreurImage("Photo JPEG illisible");
    return img;
  }

 private:
  bool creer(std::FILE* f) {
    // Each step sets its own return point, since jumping into a function that has already returned
    // is undefined.
    if (setjmp(erreur_.saut)) return false;
    jpeg_create_decompress(&cinfo_);
    // The memory manager exists only once the decompressor is created, so the limit cannot be set
    // earlier.
    cinfo_.mem->max_memory_to_use = JPEG_MEMOIRE_MAX;
    jpeg_stdio_src(&cinfo_, f);
    return true;
  }

  bool lire_entete() {
    if (setjmp(erreur_.saut)) return false;
    jpeg_read_header(&cinfo_, TRUE);
    return true;
  }

  bool lignes(int diviseur, Image& img) {
    if (setjmp(erreur_.saut)) return false;
    cinfo_.out_color_space = JCS_RGB;
    cinfo_.scale_num = 1;
    cinfo_.scale_denom = static_cast<unsigned>(diviseur);
    jpeg_start_decompress(&cinfo_);
    // The output size is known only after the start call has applied the scale. img belongs to
    // decoder, so a later jump leaves it to be destroyed normally.
    img = Image(static_cast<int>(cinfo_.output_width), static_cast<int>(cinfo_.output_height), 3);
    while (cinfo_.output_scanline < cinfo_.output_height) {
      JSAMPROW ligne = img.pixel(0, static_cast<int>(cinfo_.output_scanline));
      jpeg_read_scanlines(&cinfo_, &ligne, 1);
    }
    jpeg_finish_decompress(&cinfo_);
    return true;
  }

  jpeg_decompress_struct cinfo_{};
  ErreurJpeg erreur_;
  bool cree_ = false;
};

// Largest of 1, 2, 4, 8 that keeps the larger side at least cote_min.
int diviseur(Dimensions d, int cote_min) {
  if (cote_min <= 0) return 1;
  const int grand = std::max(d.largeur, d.hauteur);
  // With sides 4000 and 3000 and cote_min 600, halving gives 2000, then 1000, then 500, which is
  // too small: the result is 4.
  int n = 1;
  while (n < 8 && grand / (n * 2) >= cote_min) n *= 2;
  return n;
}

// Compressor and error state belong to the caller, so they outlive a jump and can be released
// whether or not writing succeeded.
bool ecrire(jpeg_compress_struct& cinfo, ErreurJpeg& erreur, const Image& img, std::FILE* f, int qualite) {
  if (setjmp(erreur.saut)) return false;
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(img.largeur);
  cinfo.image_height = static_cast<JDIMENSION>(img.hauteur);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, qualite, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW ligne = img.pixel(0, static_cast<int>(cinfo.next_scanline));
    jpeg_write_scanlines(&cinfo, &ligne, 1);
  }
  // Buffered bytes are flushed here, so a write error can still appear after the last row.
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

Dimensions sonder_jpeg(std::FILE* f) { return Lecture(f).entete(); }

Image charger_jpeg(std::FILE* f, int cote_min) {
  Lecture lecture(f);
  const Dimensions d = lecture.entete();
  // Tests the stored size, not the reduced one, so asking for a small picture does not let an
  // oversized photo through.
  verifier_dimensions(static_cast<std::uint64_t>(d.largeur), static_cast<std::uint64_t>(d.hauteur));
  return lecture.decoder(diviseur(d, cote_min));
}

void enregistrer_jpeg(const Image& img, std::FILE* f, int qualite) {
  // Rows are passed on as three bytes per pixel; a fourth channel would shift every pixel after
  // the first.
  if (img.canaux != 3) throw ErreurImage("Aperçu JPEG sans transparence seulement");
  ErreurJpeg erreur = erreurs();
  jpeg_compress_struct cinfo{};
  cinfo.err = &erreur.mgr;
  const bool ecrit = ecrire(cinfo, erreur, img, f, qualite);
  jpeg_destroy_compress(&cinfo);
  if (!ecrit) throw ErreurImage("Aperçu JPEG impossible à écrire");
}

}  // namespace qw
