// The ".diet" reader of the old format (no header, 30 rows a meal), with the foods looked up in
// memory. The rows it fills must keep what the recalculation and the views rely on.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static CalculationFile file;
    const std::vector<std::string>& lines = fuzz::ReusedLines(fuzz::Bytes(data, size));
    ReadOldCalculation(lines, fuzz::FoodsInMemory(), file);
    fuzz::CheckReadThenEmpty(file);
    return 0;
}
