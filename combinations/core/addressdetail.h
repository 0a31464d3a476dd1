#pragma once
// The address-detail view: the address block of each keyboard, or of each
// ordinary or proportional output group of the current organ body, and for
// output groups the number of combination lines each group has once equal
// lines are merged. The main window puts the view's mode into the exchange
// block before it opens the window; the view edits nothing.

#include "model/model.h"

#include <string>
#include <vector>

namespace marlune {

enum class DetailMode { Keyboards, OrdinaryGroups, ProportionalGroups };

// One element's three list items.
struct DetailItem {
    std::string name;  // the name entry, a blank and 40 dots
    std::string first; // " 12", or "-" for a group address of 1024 or more
    std::string last;
};

struct AddressDetail {
    DetailMode mode = DetailMode::Keyboards;
    std::string caption;
    std::string frame1Caption, frame2Caption;
    std::vector<DetailItem> frame1, frame2; // groups 1..16 and 17..32
    bool summaryShown = false;
    std::string summary;        // shown in a fixed-pitch font
    std::string summaryCaption; // its frame's caption, ending in the total
};

// The mode that word 0 of the exchange block asks for.
DetailMode detailModeOf(Cell word);

// Everything the view shows for the mode in the exchange block. For output
// groups it merges the body's lines into the work table on the way.
AddressDetail buildAddressDetail(Model &m);

} // namespace marlune
