// The core's branch headers for window code: Qt defines `slots` as a keyword
// macro, which would rewrite the member BranchArray::slots.
#pragma once

#pragma push_macro("slots")
#undef slots
#include "model/branchediting.h"
#include "model/branches.h"
#pragma pop_macro("slots")
