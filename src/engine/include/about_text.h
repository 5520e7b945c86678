#pragma once
// The texts of the About box's labels as both windows show them: the
// caption of the layout table and the version it names. UTF-8.

#include <string>

#include "about_layout.h"

std::string AboutCaption(const about_layout::AboutLabel &label);
