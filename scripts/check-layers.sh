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

# Includes that still go upward and are being taken apart; each line "file include". A line that no
# longer matches anything fails the check too, so the list only shrinks.
pending_file="$(dirname "$0")/layers-pending.txt"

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

declare -A pending=()
if [[ -f "$pending_file" ]]; then
    while read -r file include; do
        [[ -z "$file" || "$file" == \#* ]] && continue
        pending["$file $include"]=1
    done <"$pending_file"
fi
declare -A seen=()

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
            if [[ -n "${pending["$file $include"]:-}" ]]; then
                seen["$file $include"]=1
                continue
            fi
            echo "$file: #include \"$include\" ($layer may not include $folder)"
            status=1
        fi
    done < <(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$path")
done < <(find "$model_dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

for entry in "${!pending[@]}"; do
    if [[ -z "${seen["$entry"]:-}" ]]; then
        echo "$(basename "$pending_file"): \"$entry\" no longer goes upward: remove the line"
        status=1
    fi
done

exit $status
