#pragma once
// The resources kelmora.rc compiles into the program; plain macros, as the
// resource compiler reads them too.

#define kProgramIcon 1
#define kAboutPicture 2
