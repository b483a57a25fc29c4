// Rules of the branch menu, the branch dialog and the numeric key filter.
#pragma once
