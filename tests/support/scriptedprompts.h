#pragma once

#include <gtest/gtest.h>

#include "recordingprompts.h"

namespace velmora::testing {

// The recording seam for GoogleTest: an unprepared question fails the test, and so does an answer
// still unused when the prompts go away.
class ScriptedPrompts : public RecordingPrompts {
public:
    ~ScriptedPrompts() override { CheckEveryAnswerTaken(); }

protected:
    void Unexpected(const std::string& what) override { ADD_FAILURE() << "unexpected " << what; }
};

}  // namespace velmora::testing
