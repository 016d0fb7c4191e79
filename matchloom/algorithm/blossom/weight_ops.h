#pragma once
// What the matcher asks of a weight type beyond its operators.

namespace matchloom::blossom::detail {

template <class W>
int signOf(const W& w) {
  return static_cast<int>(w.sign());
}

// out = a + b + c; fixed-width integers do it in one pass.
template <class W>
void sum3(W& out, const W& a, const W& b, const W& c) {
  if constexpr (requires { W::sum3(out, a, b, c); }) {
    W::sum3(out, a, b, c);
  } else {
    out = a;
    out += b;
    out += c;
  }
}

}  // namespace matchloom::blossom::detail
