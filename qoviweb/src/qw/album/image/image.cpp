/*
 * Allocates pictures, turns them upright and shrinks them by averaging areas. Turning copies
 * pixels through a coordinate mapping chosen by orientation. Shrinking first works out, for rows
 * and columns separately, which source pixels a target pixel covers, then combines the two sets of
 * weights. Results go to new images; the source pixels are not modified.
 */
#include "album/image/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qw {

// The cast comes first so that the whole product is computed in size_t: 65000 x 65000 x 3 would
// overflow an int.
Image::Image(int l, int h, int c)
    : largeur(l),
      hauteur(h),
      canaux(c),
      pixels(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(l) * h * c)) {}

namespace {

// Every geometric turn is one mapping from target to source coordinates.
template <typename Source>
Image transformer(const Image& img, bool echange, Source source) {
  // Quarter turns and transpositions exchange the sides, so the target takes its width from the
  // source height.
  const int l = echange ? img.hauteur : img.largeur;
  const int h = echange ? img.largeur : img.hauteur;
  Image r(l, h, img.canaux);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x) {
      // The mapping runs from target to source, which fills each target pixel exactly once.
      const auto [sx, sy] = source(x, y);
      std::memcpy(r.pixel(x, y), img.pixel(sx, sy), img.canaux);
    }
  return r;
}

}  // namespace

Image _redresser(Image img, int o) {
  // These are the source's sides, also in the cases where the target's are exchanged.
  const int l = img.largeur, h = img.hauteur;
  using P = std::pair<int, int>;
  switch (o) {
    case 2:
      return transformer(img, false, [&](int x, int y) { return P{l - 1 - x, y}; });
    case 3:
      return transformer(img, false, [&](int x, int y) { return P{l - 1 - x, h - 1 - y}; });
    case 4:
      return transformer(img, false, [&](int x, int y) { return P{x, h - 1 - y}; });
    case 5:
      return transformer(img, true, [&](int x, int y) { return P{y, x}; });
    case 6:
      // For a 3 x 2 picture, target (0, 0) takes source (0, 1): the bottom-left pixel moves to the
      // top left.
      return transformer(img, true, [&](int x, int y) { return P{y, h - 1 - x}; });
    case 7:
      return transformer(img, true, [&](int x, int y) { return P{l - 1 - y, h - 1 - x}; });
    case 8:
      return transformer(img, true, [&](int x, int y) { return P{l - 1 - y, x}; });
    default:
      return img;
  }
}

Dimensions dimensions_reduites(Dimensions d, int cote) {
  const int grand = std::max(d.largeur, d.hauteur);
  if (grand <= cote) return d;
  // For 4000 x 3000 and cote 1920, r is 0.48 and the result 1920 x 1440. The floor of 1 below
  // keeps a 5000 x 1 picture from losing its short side, which would round to 0.
  const double r = static_cast<double>(cote) / grand;
  // nearbyint in the default rounding mode sends halves to the even neighbour.
  auto cote_reduit = [r](int n) { return std::max(1, static_cast<int>(std::nearbyint(n * r))); };
  return {cote_reduit(d.largeur), cote_reduit(d.hauteur)};
}

namespace {

struct Part {
  int source;
  float poids;
};

// For each target index, the source indices it covers and the share of each, summing to 1.
std::vector<std::vector<Part>> couverture(int n_source, int n_cible) {
  std::vector<std::vector<Part>> r(n_cible);
  // Reducing 5 to 2 gives a step of 2.5: target 0 covers sources 0 and 1 and half of 2, with
  // weights 0.4, 0.4 and 0.2.
  const double pas = static_cast<double>(n_source) / n_cible;
  for (int i = 0; i < n_cible; ++i) {
    // The end is capped at n_source so that rounding cannot reach past the last source index.
    const double debut = i * pas, fin = std::min<double>((i + 1) * pas, n_source);
    for (int s = static_cast<int>(debut); s < n_source && s < fin; ++s) {
      const double part = std::min<double>(s + 1, fin) - std::max<double>(s, debut);
      // Skips a source pixel merely touched at its edge. Dividing by the covered length makes the
      // weights sum to 1.
      if (part > 0) r[i].push_back({s, static_cast<float>(part / (fin - debut))});
    }
  }
  return r;
}

}  // namespace

Image redimensionner(const Image& source, Dimensions cible) {
  const int c = source.canaux;
  // Computed once per axis: the horizontal weights are the same for all rows.
  const auto horiz = couverture(source.largeur, cible.largeur);
  const auto vert = couverture(source.hauteur, cible.hauteur);
  // One target row at a time, so that working memory stays a row whatever the photo's size.
  const std::size_t n = static_cast<std::size_t>(cible.largeur) * c;
  std::vector<float> somme(n);
  Image r(cible.largeur, cible.hauteur, c);
  for (int y = 0; y < cible.hauteur; ++y) {
    std::fill(somme.begin(), somme.end(), 0.0f);
    for (const Part& ligne : vert[y])
      for (int x = 0; x < cible.largeur; ++x)
        for (const Part& p : horiz[x]) {
          const std::uint8_t* s = source.pixel(p.source, ligne.source);
          // The product is the share of the target's area this source pixel covers. Both sets sum
          // to 1, so the total needs no division.
          const float poids = p.poids * ligne.poids;
          for (int k = 0; k < c; ++k) somme[static_cast<std::size_t>(x) * c + k] += s[k] * poids;
        }
    std::uint8_t* d = r.pixel(0, y);
    // Adding 0.5 turns the cast's truncation into rounding, and the clamp absorbs small float
    // errors near 0 and 255. One flat loop covers the row because Image rows have no padding.
    for (std::size_t i = 0; i < n; ++i)
      d[i] = static_cast<std::uint8_t>(std::clamp(somme[i] + 0.5f, 0.0f, 255.0f));
  }
  return r;
}

}  // namespace qw
