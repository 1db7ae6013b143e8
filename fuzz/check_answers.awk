# Compares a generated program's checked values with the answers its last lines allow.
#
#   LC_ALL=C awk -f check_answers.awk PROGRAM OUTPUT
#
# The program ends with comments "ஃ≡N answer ¦ answer"; the output holds a
# marker line "≡N" before each checked value. Each marker must be printed once,
# and the line after it must be one of the answers (an answer ending in "…"
# matches every line that starts with the rest). Prints one line per wrong
# answer and ends with status 1 when there is one.

FNR == NR {
    if (index($0, "ஃ≡") == 1) {
        rest = substr($0, length("ஃ≡") + 1)
        id = rest
        sub(/ .*/, "", id)
        answers[id] = substr(rest, length(id) + 2)
        order[++count] = id
    }
    next
}

awaiting != "" {
    printed[awaiting] = $0
    times[awaiting]++
    awaiting = ""
    next
}

/^≡[0-9]+$/ {
    awaiting = substr($0, length("≡") + 1)
}

function sound(line, allowed,    alternatives, n, k, answer, start) {
    n = split(allowed, alternatives, / ¦ /)
    for (k = 1; k <= n; ++k) {
        answer = alternatives[k]
        if (substr(answer, length(answer) - length("…") + 1) == "…") {
            start = substr(answer, 1, length(answer) - length("…"))
            if (index(line, start) == 1) return 1
        } else if (line == answer) {
            return 1
        }
    }
    return 0
}

END {
    wrong = 0
    for (k = 1; k <= count; ++k) {
        id = order[k]
        if (times[id] != 1) {
            printf "≡%s printed %d times; sound: %s\n", id, times[id], answers[id]
            wrong++
        } else if (!sound(printed[id], answers[id])) {
            printf "≡%s printed \"%s\"; sound: %s\n", id, printed[id], answers[id]
            wrong++
        }
    }
    exit wrong ? 1 : 0
}
