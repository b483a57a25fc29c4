// The value axis a line is drawn against: a chart's left or right axis.
#pragma once

namespace zova {

enum class ValueAxis { Left, Right };

}  // namespace zova
