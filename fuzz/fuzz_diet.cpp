// The ".diet" reader of the current format, on lines as ReadTextLines hands them over, with the foods
// looked up in memory as a run that reads many files does. The rows it fills must keep what the
// recalculation and the views rely on, and a save of them must read back to the same file.
// fuzz_diet_load takes the whole load with its companions instead.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static fuzz::CalculationReads reads;
    ReadCurrentCalculation(fuzz::Lines(fuzz::Bytes(data, size)), fuzz::FoodsInMemory(), reads.read);
    fuzz::CheckSavedFileReadsBack(reads);
    return 0;
}
