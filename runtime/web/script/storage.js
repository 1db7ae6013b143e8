// The page's local storage for the storage built-ins: a failure is logged, and reads as nothing stored.

function storageCall(label, action) {
  try { return action(); } catch (error) { console.error(label, error); return 0; }
}

function storageSet(key, value) {
  storageCall('LocalStorage Set Error:', function () { localStorage.setItem(key, value); });
}

function storageGet(key, fallback) {
  try {
    var value = localStorage.getItem(key);
    return value === null ? fallback : value;
  } catch (error) {
    console.error('LocalStorage Get Error:', error);
    return fallback;
  }
}

function storageRemove(key) {
  storageCall('LocalStorage Remove Error:', function () { localStorage.removeItem(key); });
}

function storageHas(key) {
  try { return localStorage.getItem(key) !== null ? 1 : 0; } catch (error) { return 0; }
}

function storageClear() {
  storageCall('LocalStorage Clear Error:', function () { localStorage.clear(); });
}
