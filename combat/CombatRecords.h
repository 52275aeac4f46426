#pragma once
// The configuration records and run-time records the combat rules read.
#include "core/JsonDataMgr.h"
#include "combat/RecordsShim.h"
