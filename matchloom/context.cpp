/*
 * Cancellation is cooperative: Cancel only sets the shared flag, and work stops where it calls
 * Check.
 */
#include "context.h"

#include "errors.h"

namespace matchloom {

Context Context::WithCancel() {
  Context c;
  c.flag_ = std::make_shared<std::atomic<bool>>(false);
  return c;
}

void Context::Cancel() const {
  if (flag_) flag_->store(true);
}

bool Context::Cancelled() const { return flag_ && flag_->load(); }

void Context::Check() const {
  if (Cancelled()) throw Canceled();
}

}  // namespace matchloom
