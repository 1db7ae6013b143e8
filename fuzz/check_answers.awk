# Compares a generated program's checked values with the answers its last lines allow.
#
#   LC_ALL=C awk -f check_answers.awk PROGRAM OUTPUT
#
# The program ends with comments "ஃ≡N answer ¦ answer"; the output holds a
# marker line "≡N" before each checked value. A marker printed in every round
# of a loop has one comment a round, in order. Each marker must be printed as
# often as it has comments, and the line after its k-th printing must be one
# of the answers of its k-th comment (an answer ending in "…" matches every
# line that starts with the rest). Prints one line per wrong answer and ends
# with status 1 when there is one.

FNR == NR {
    if (index($0, "ஃ≡") == 1) {
        rest = substr($0, length("ஃ≡") + 1)
        id = rest
        sub(/ .*/, "", id)
        if (!(id in expected)) order[++count] = id
        answers[id, ++expected[id]] = substr(rest, length(id) + 2)
    }
    next
}

awaiting != "" {
    printed[awaiting, ++times[awaiting]] = $0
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
        if (times[id] != expected[id]) {
            printf "≡%s printed %d times, not %d; sound first: %s\n", id, times[id], expected[id], answers[id, 1]
            wrong++
            continue
        }
        for (round = 1; round <= expected[id]; ++round) {
            if (!sound(printed[id, round], answers[id, round])) {
                where = expected[id] > 1 ? " in round " round : ""
                printf "≡%s printed \"%s\"%s; sound: %s\n", id, printed[id, round], where, answers[id, round]
                wrong++
            }
        }
    }
    exit wrong ? 1 : 0
}
