// The ".diet" reader of the old format (no header, 30 rows a meal), with the foods looked up in
// memory. What it reads is saved in the current format, which must read back to the same file.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static fuzz::CalculationReads reads;
    ReadOldCalculation(fuzz::Lines(fuzz::Bytes(data, size)), fuzz::FoodsInMemory(), reads.read);
    fuzz::CheckSavedFileReadsBack(reads);
    return 0;
}
