/*
 * Builds an about label's caption by appending, after a space, the version the label asks for; a
 * label that asks for none keeps its caption unchanged.
 */
#include "window_layout.h"

#include "zones.h"

std::string AboutCaption(const about_layout::AboutLabel &label)
{
    const std::string caption = label.caption;
    switch (label.version) {
    case about_layout::AboutVersion::Program: return caption + " " KELMORA_VERSION;
    case about_layout::AboutVersion::TimeZoneData: return caption + " " + std::string(TimeZoneDataVersion());
    case about_layout::AboutVersion::Cctz: return caption + " " + std::string(CctzVersion());
    case about_layout::AboutVersion::None: break;
    }
    return caption;
}
