#pragma once

// How deeply casts, triggers and effects are nested inside one another.  A
// trigger may cast, the cast may hit, the hit may trigger again: content could
// loop for ever.  Every nesting level enters a guard; beyond the limit the
// guard refuses and the nested step is skipped with one log line; every
// further level refuses too until the outermost step has returned.
class CastDepth {
public:
    static constexpr int kLimit = 32;

    CastDepth();
    ~CastDepth();
    CastDepth(const CastDepth&) = delete;
    CastDepth& operator=(const CastDepth&) = delete;

    // False when this level lies beyond the limit: skip the step.
    bool Ok() const { return ok_; }
    static int Current() { return depth_; }

private:
    bool ok_;
    static inline int depth_ = 0;
    static inline bool tripped_ = false;
};
