// The ".diet" reader of the current format, on lines as ReadTextLines hands them over, with the foods
// looked up in memory as a run that reads many files does. The rows it fills must keep what the
// recalculation and the views rely on, and its diabetes entries must survive a save.
// fuzz_diet_load takes the whole load with its companions, and checks that a save loads back.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static CalculationFile file;
    const std::vector<std::string>& lines = fuzz::ReusedLines(fuzz::Bytes(data, size));
    ReadCurrentCalculation(lines, fuzz::FoodsInMemory(), file);
    fuzz::CheckReadThenEmpty(file);
    return 0;
}
