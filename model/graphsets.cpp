#include "graphsets.h"
