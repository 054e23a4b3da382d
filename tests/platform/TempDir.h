#pragma once
// Kept for the test folders that still include it (with what it used to bring along); new code
// includes the support headers it needs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Storage.h"
#include "support/Files.h"
#include "support/StorageFixture.h"
#include "support/TempDir.h"
