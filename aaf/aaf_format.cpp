#include "aaf/aaf.h"
