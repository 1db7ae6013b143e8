class Counter:
    def __init__(self):
        self.total = 0

    def add(self, x):
        self.total = self.total + x
        return self.total


c = Counter()
i = 0
while i < 10000000:
    c.add(i % 7)
    i += 1
print(c.total)
