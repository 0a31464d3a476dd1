/*
 * Turns the model's address tables into finished strings for a read-only view. The mode word
 * decides the path: the keyboards are listed and the function returns early, or the current body's
 * groups are filtered by kind, shared between two frames and followed by the merge summary.
 */
#include "combinations/core/addressdetail.h"

#include "model/cells.h"
#include "model/couplers.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

const std::string kNameTail = " " + std::string(40, '.');

std::string groupAddress(Cell a) { return a >= kAddressLimit ? std::string("-") : printForm(a); }

} // namespace

DetailMode detailModeOf(Cell word)
{
    switch (word) {
    case 0: return DetailMode::Keyboards;
    case 1: return DetailMode::OrdinaryGroups;
    default: return DetailMode::ProportionalGroups;
    }
}

AddressDetail buildAddressDetail(Model &m)
{
    AddressDetail d;
    d.mode = detailModeOf(m.xchgblk[xchg::DetailView]);

    if (d.mode == DetailMode::Keyboards) {
        d.caption = m.text("FADDET");
        const int keyboards = m.tasttab[tast::Count];
        // A count outside the valid range leaves the list empty, so neither the names nor the
        // records are read past their end.
        if (keyboards >= 1 && keyboards <= kMaxKeyboards) {
            for (int k = 1; k <= keyboards; ++k) {
                const int base = tastrecBase(k);
                d.frame1.push_back({m.tastname[k - 1] + kNameTail, printForm(m.tasttab[base + tastrec::InFirst]),
                                    printForm(m.tasttab[base + tastrec::InLast])});
            }
        }
        return d;
    }

    d.caption = m.text("FADDEG");
    if (d.mode == DetailMode::ProportionalGroups)
        d.caption += " (" + m.text("NGRPROP") + ")";
    d.frame1Caption = m.text("GRPCMD1");
    d.frame2Caption = m.text("GRPCMD2");

    const int body = std::clamp(m.corgsel, 0, kMaxBodies - 1);
    const Grptab &row = m.grptab[body];
    const int groups = row[grp::Count] >= 0 && row[grp::Count] <= kMaxGroups ? row[grp::Count] : 0;
    const bool wantProportional = d.mode == DetailMode::ProportionalGroups;
    // The frame depends on the group's own number, not on its place in the list: with only groups
    // 3 and 20 proportional, each frame shows one item.
    for (int g = 1; g <= groups; ++g) {
        const int base = grprecBase(g);
        // Only the value 1 means proportional. Any other value counts as ordinary, so a group
        // appears in exactly one of the two views.
        if ((row[base + grprec::Proportional] == 1) != wantProportional)
            continue;
        DetailItem item{m.grpname[body][g - 1] + kNameTail, groupAddress(row[base + grprec::OutFirst]),
                        groupAddress(row[base + grprec::OutLast])};
        (g <= 16 ? d.frame1 : d.frame2).push_back(std::move(item));
    }

    d.summary = mergectulines(m, body);
    d.summaryShown = true;
    // The total is taken from the last four characters of the summary. The minimum keeps the start
    // position valid when the summary is shorter.
    const std::size_t tail = std::min<std::size_t>(4, d.summary.size());
    d.summaryCaption = m.text("COMOPT") + d.summary.substr(d.summary.size() - tail);
    return d;
}

} // namespace marlune
