/*
 * Gives the database code one set of rules for trimming and case; upper-casing and folding pass
 * through ICU's UTF-16 strings and come back as UTF-8.
 */
#include "reference/referentiel_texte.h"

#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "xni/unicode.h"

namespace qovi::db {

namespace {

icu::UnicodeString unicode(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string utf8(const icu::UnicodeString& u) {
  std::string r;
  u.toUTF8String(r);
  return r;
}

}  // namespace

std::string sans_espaces(std::string_view s) { return std::string(common3::xni::trim(s)); }

std::string majuscules(std::string_view s) {
  auto u = unicode(s);
  // The root locale keeps codes independent of the machine's language: Turkish rules would turn
  // "i" into "İ".
  return utf8(u.toUpper(icu::Locale::getRoot()));
}

std::string minuscules(std::string_view s) { return common3::xni::minuscules(s); }

std::string plier_casse(std::string_view s) {
  auto u = unicode(s);
  return utf8(u.foldCase(U_FOLD_CASE_DEFAULT));
}

}  // namespace qovi::db
