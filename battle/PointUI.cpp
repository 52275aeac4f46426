/*
 * Registers a component without behaviour of its own, purely a marker.
 */
#include "battle/PointUI.h"

#include "engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PointUI);
