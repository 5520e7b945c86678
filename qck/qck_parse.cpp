#include "qck/qck.h"
