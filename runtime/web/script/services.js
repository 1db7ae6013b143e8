// Browser services for the built-ins: opening addresses, web requests with their status texts, JSON paths and the
// clipboard.

// An address without its query and fragment: queries often carry keys.
function addressForLog(url) { return String(url).replace(/[?#].*$/, ''); }

var OPENABLE_PROTOCOLS = ['http:', 'https:', 'mailto:'];
function openUrl(text, newTab) {
  if (!text) return;
  try {
    var base = typeof location == 'object' ? location.href : undefined;
    var address = new URL(text, base);
    if (OPENABLE_PROTOCOLS.indexOf(address.protocol) < 0) {
      console.warn('இர்வம்: http, https, mailto முகவரிகள் மட்டுமே திறக்கப்படும்:', address.protocol);
      return;
    }
    if (newTab) window.open(address.href, '_blank', 'noopener'); else window.open(address.href, '_self');
  } catch (error) {
    console.error('❌ [இர்வம் URL திறத்தல் பிழை]:', error);
  }
}

var STATUS_TEXTS = {
  200: '200 சரி (OK)', 201: '201 உருவாக்கப்பட்டது (Created)', 204: '204 உள்ளடக்கமில்லை (No Content)',
  400: '400 தவறான கோரிக்கை (Bad Request)', 401: '401 அங்கீகாரமில்லை (Unauthorized)',
  403: '403 அனுமதியில்லை (Forbidden)', 404: '404 முகவரி இல்லை (Not Found)',
  408: '408 காலாவதியானது (Request Timeout)', 500: '500 சர்வர் பிழை (Internal Server Error)',
  502: '502 தவறான நுழைவாயில் (Bad Gateway)', 503: '503 சேவை இயங்கவில்லை (Service Unavailable)'};
function statusText(status) {
  if (STATUS_TEXTS[status]) return STATUS_TEXTS[status];
  return status + (status >= 200 && status <= 299 ? ' வெற்றி' : ' பிழை');
}

function requestHeaders(headersText, token, body) {
  var headers = {'Accept': 'application/json, text/plain, */*'};
  if (headersText) {
    var parsed = null;
    try { parsed = JSON.parse(headersText); } catch (error) { parsed = null; }
    if (parsed && typeof parsed == 'object') {
      Object.keys(parsed).forEach(function (name) { headers[name] = String(parsed[name]); });
    } else {
      headersText.split('\n').forEach(function (line) {
        var colon = line.indexOf(':');
        if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
      });
    }
  }
  if (token) headers['Authorization'] = token;
  if (body && !headers.hasOwnProperty('Content-Type')) headers['Content-Type'] = 'application/json';
  return headers;
}

// Starts the request and returns; the reply and a status text arrive as named texts.
// The console gets the method, the status and the address without its query, never the token.
function fetchAdvanced(method, url, headersText, token, body, timeoutMs, targetKey, statusKey) {
  method = (method || 'GET').toUpperCase();
  var timeout = timeoutMs > 0 ? timeoutMs : 0;
  var options = {method: method, headers: requestHeaders(headersText, token, body)};
  if (body) options.body = body;
  var controller = null, timer = null;
  if (timeout > 0 && typeof AbortController == 'function') {
    controller = new AbortController();
    options.signal = controller.signal;
    timer = setTimeout(function () { controller.abort(); }, timeout);
  }
  fetch(url, options).then(function (response) {
    return response.text().then(function (text) {
      if (timer) clearTimeout(timer);
      try { text = JSON.stringify(JSON.parse(text), null, 2); } catch (error) { /* not JSON: kept as read */ }
      var status = statusText(response.status);
      setNamedText(targetKey, text);
      setNamedText(statusKey, status);
      console.log('✅ [இர்வம் REST API] ' + method + ' (' + status + '):', addressForLog(url));
    });
  }).catch(function (error) {
    if (timer) clearTimeout(timer);
    var aborted = error && error.name == 'AbortError';
    var description = aborted ? 'காலாவதியானது (Request Timeout: >' + timeout + 'ms)'
                              : 'பிழை: ' + (error && error.message ? error.message : error);
    setNamedText(targetKey, description);
    setNamedText(statusKey, aborted ? '408 காலாவதி' : 'இணைப்பு பிழை');
    console.error('❌ [இர்வம் REST API] ' + method + ' பிழை:', description);
  });
}

// The value at a dotted path (items[0].name) of a JSON text, as a text; '' when missing.
function jsonGet(json, path) {
  if (!json || !path) return '';
  try {
    var value = JSON.parse(json);
    var keys = path.replace(/\[([A-Za-z0-9_]+)\]/g, '.$1').replace(/^\./, '').split('.');
    for (var i = 0; i < keys.length; i++) {
      if (value && keys[i] in Object(value)) value = value[keys[i]]; else return '';
    }
    if (value === null || value === undefined) return '';
    return typeof value == 'object' ? JSON.stringify(value) : String(value);
  } catch (error) {
    return '';
  }
}

function copyText(text) {
  if (typeof navigator == 'object' && navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch(function () {});
    return;
  }
  var area = document.createElement('textarea');
  area.value = text;
  document.body.appendChild(area);
  area.select();
  try { document.execCommand('copy'); } catch (error) { /* no clipboard: nothing to do */ }
  document.body.removeChild(area);
}
