// The help zone of the dialog: grey lines that show the tool tip of the control under the mouse.
#pragma once

class wxSizer;
class wxWindow;

namespace qovi::forms::custom_list {

// Added at the end of `sizer`; its room of `lignes` lines is kept whatever it shows.
wxWindow* zone_aide_sizer(wxWindow* fenetre, wxSizer* sizer, int lignes);

}  // namespace qovi::forms::custom_list
