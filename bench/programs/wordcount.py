# The word-count benchmark in Python: the same work as wordcount.இர்வம், step for step.
words = []
x = 12345
i = 0
while i < 1000000:
    x = (x * 1103515245 + 12345) % 2147483648
    words.append("சொல்" + str(x % 1000))
    i += 1
counts = {}
for word in words:
    counts[word] = counts.get(word, 0) + 1
print(len(words), len(counts), counts["சொல்7"])
