#include "branchediting.h"
