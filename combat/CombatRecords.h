#pragma once
// The configuration records and run-time records the combat rules read.
#include "core/EquipProperty.h"
#include "core/JsonDataMgr.h"
#include "core/RoleProperty.h"
