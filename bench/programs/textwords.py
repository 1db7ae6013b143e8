# The text-processing benchmark in Python: the same work as textwords.இர்வம், step for step.
with open("tamil_text.txt", encoding="utf-8") as f:
    text = f.read()
words = text.split(" ")
counts = {}
for word in words:
    counts[word] = counts.get(word, 0) + 1
order = sorted(str(10000000 - n) + "|" + w for w, n in counts.items())
report = ""
for key in order[:100]:
    word = key[8:]
    report = report + word + ": " + str(counts[word]) + "\n"
print(len(words), len(counts))
print(report)
