#pragma once
// The configuration records and run-time records the combat rules read.
#include "core/state/EquipProperty.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/RoleProperty.h"
