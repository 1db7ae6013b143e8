# The loop benchmark in Python: the same work as loops.இர்வம், step for step.
items = [3, 1, 4, 1, 5, 9, 2, 6]
total = 0
i = 0
while i < 5000:
    j = 0
    while j < 4000:
        total = total + (i * j % 7) + items[j % 8]
        j += 1
    i += 1
print(total)
text = ""
k = 0
while k < 5000:
    text = text + "அ"
    k += 1
print("மெய்" if text == "" else "பொய்")
