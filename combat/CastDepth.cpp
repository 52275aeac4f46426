#include "combat/CastDepth.h"

#include "engine/Log.h"

CastDepth::CastDepth() : ok_(depth_ < kLimit && !tripped_) {
    ++depth_;
    if (ok_ || tripped_) return;
    // The first refusal trips the guard: the rest of this chain unwinds
    // without nesting again, so content that branches (a taunt whose attacks
    // taunt, a repeat that repeats twice) ends after one line instead of
    // multiplying its refused steps.
    tripped_ = true;
    engine::Log::Error("嵌套施法超过" + std::to_string(kLimit) + "层，跳过");
}

CastDepth::~CastDepth() {
    if (--depth_ == 0) tripped_ = false;
}
