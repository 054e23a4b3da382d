#include "low/Low.h"

#include <vector>

#include "Local.h"
#include "base/Base.h"
#include "high/High.h"
