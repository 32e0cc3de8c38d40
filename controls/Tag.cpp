#include "controls/Tag.h"
