// The help zone at the foot of the draw page: a grey line that shows the help of the control under the
// mouse.
#pragma once

class wxSizer;
class wxWindow;

namespace qovi::forms::berger {

// Placed last in `sizer`, after the page's content; the window belongs to `page`.
wxWindow* zone_aide_sizer(wxWindow* page, wxSizer* sizer);

}  // namespace qovi::forms::berger
