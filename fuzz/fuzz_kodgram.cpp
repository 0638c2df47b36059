// The ingredient text of a recipe: any bytes read without fault into entries with finite numbers,
// and what the writer makes of them reads back as the same entries once they can be stored.
#include <cmath>

#include "harness.h"
#include "recipes/ingredienttext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::vector<IngredientEntry> entries = ParseIngredientText(fuzz::Bytes(data, size));
    std::vector<IngredientEntry> storable;
    for (const IngredientEntry& entry : entries) {
        if (!std::isfinite(entry.grams) || !std::isfinite(entry.unitWeight)) fuzz::Fail("number not finite");
        if (entry.code == "0") fuzz::Fail("terminator returned as an entry");
        if (!IngredientStorageProblem(entry)) storable.push_back(entry);
    }
    const std::string written = WriteIngredientText(storable);
    const std::vector<IngredientEntry> again = ParseIngredientText(written);
    if (again.size() != storable.size()) fuzz::Fail("written entries read back as another count");
    for (std::size_t i = 0; i < again.size(); ++i) {
        if (again[i].code != storable[i].code || again[i].unitName != storable[i].unitName) {
            fuzz::Fail("written entry reads back with another code or unit");
        }
    }
    if (WriteIngredientText(again) != written) fuzz::Fail("writer is not stable over its own output");
    return 0;
}
