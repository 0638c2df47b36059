#!/usr/bin/env bash
# The model's folders are layers: a file may include its own layer or those below it,
#   base < platform < core < the subsystem folders < program,
# and nothing outside the model (the windows, the report renderer, the command line).
# Prints every include that goes upward as "file: #include "..." (layer -> layer)" and fails.
#
# Usage: check-layers.sh [MODEL_DIR]   (default: src/model beside this script)
set -euo pipefail

model_dir=${1:-"$(dirname "$0")/../src/model"}
model_dir=$(cd "$model_dir" && pwd)

rank() {
    case "$1" in
        base) echo 0 ;;
        platform) echo 1 ;;
        core) echo 2 ;;
        program) echo 4 ;;
        gui | report | cli | app) echo 9 ;;
        *) echo 3 ;;  # a subsystem folder
    esac
}

status=0
while IFS= read -r -d '' path; do
    file=${path#"$model_dir"/}
    layer=${file%%/*}
    [[ "$layer" == "$file" ]] && continue  # a file at the top of the model has no layer
    own=$(rank "$layer")
    while IFS= read -r include; do
        folder=${include%%/*}
        [[ "$folder" == "$include" ]] && continue  # same folder
        if [[ ! -d "$model_dir/$folder" && "$(rank "$folder")" != 9 ]]; then
            continue  # not a model folder (a library header)
        fi
        target=$(rank "$folder")
        if ((target > own)); then
            echo "$file: #include \"$include\" ($layer may not include $folder)"
            status=1
        fi
    done < <(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$path")
done < <(find "$model_dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

exit $status
