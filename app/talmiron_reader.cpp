#include "app/talmiron_reader.h"
