# The nested-loop benchmark in python3: the same work as nested.இர்வம்.
total = 0
i = 0
while i < 10000:
    j = 0
    while j < 10000:
        total = total + (i + j) % 7
        j += 1
    i += 1
print(total)
