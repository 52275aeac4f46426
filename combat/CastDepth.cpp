#include "combat/CastDepth.h"

#include "engine/Log.h"

CastDepth::CastDepth() : ok_(depth_ < kLimit) {
    ++depth_;
    if (!ok_) engine::Log::Error("嵌套施法超过" + std::to_string(kLimit) + "层，跳过");
}

CastDepth::~CastDepth() { --depth_; }
