// Drawing on the text canvas in window coordinates: texts, boxes, buttons with their ripples, images, avatars,
// progress bars, radio buttons, switches, sliders and clips.

// Measured widths by font and text: measuring is costly, and a frame measures the same texts again.
var widthCache = new Map(), widthCount = 0;
function textWidth(ctx, text) {
  var byText = widthCache.get(textSettings.font);
  if (!byText) widthCache.set(textSettings.font, byText = new Map());
  var width = byText.get(text);
  if (width === undefined) {
    if (++widthCount > 4000) {
      widthCache.clear();
      widthCount = 0;
      widthCache.set(textSettings.font, byText = new Map());
    }
    width = ctx.measureText(text).width;
    byText.set(text, width);
  }
  return width;
}

// The text settings last given to the context: setting a font is costly, so an unchanged one is not set
// again. A restore or a canvas resize brings back other settings, so both forget them.
var textSettings = {font: null, align: null};
function forgetTextSettings() { textSettings.font = textSettings.align = null; }
function restoreContext(ctx) {
  ctx.restore();
  forgetTextSettings();
}

// Font texts by weight and size, made once: a frame asks for the same few hundreds of times.
var fontTexts = new Map();
function fontText(weight, size) {
  var bySize = fontTexts.get(weight);
  if (!bySize) fontTexts.set(weight, bySize = new Map());
  var font = bySize.get(size);
  if (font === undefined) bySize.set(size, font = weight + ' ' + size + 'px ' + FONT_FAMILY);
  return font;
}

// How much wider than its room a line may be and still be drawn on one line, narrower.
var FIT_WITHIN = 1.25;
function drawText(x, y, text, colour, size, align, weight, maxWidth) {
  var ctx = drawingContext();
  if (!ctx) return;
  var font = fontText(weight || '400', size);
  align = align || 'left';
  if (textSettings.font !== font) {
    ctx.font = font;
    ctx.textBaseline = 'middle';
    ctx.direction = 'ltr';
    textSettings.font = font;
  }
  if (textSettings.align !== align) {
    ctx.textAlign = align;
    textSettings.align = align;
  }
  ctx.fillStyle = knownColour(colour) || pageInk();
  var heading = size >= 36.0;
  var lineHeight = Math.floor(size * (heading ? 1.15 : 1.4));
  var halfLine = lineHeight / 2 + size * (heading ? 0.08 : 0.18);
  var top = y;
  text = String(text);
  // One line that needs no wrapping, the common case, is drawn without splitting.
  if (text.indexOf('\n') < 0 && (!(maxWidth > 10.0) || textWidth(ctx, text) <= maxWidth)) {
    ctx.fillText(text, x, top + halfLine);
    return;
  }
  // A line a little wider than its room was given its room by an estimate of its width: it keeps to one line, drawn
  // narrower, so that it stays in the room its layout reserved instead of spilling a second line below it.
  if (text.indexOf('\n') < 0 && textWidth(ctx, text) <= maxWidth * FIT_WITHIN) {
    ctx.fillText(text, x, top + halfLine, maxWidth);
    return;
  }
  text.split('\n').forEach(function (paragraph) {
    if (!(maxWidth > 10.0) || textWidth(ctx, paragraph) <= maxWidth) {
      ctx.fillText(paragraph, x, top + halfLine);
      top += lineHeight;
      return;
    }
    var line = '';
    paragraph.split(' ').forEach(function (word, i) {
      var candidate = line ? line + ' ' + word : word;
      if (i > 0 && textWidth(ctx, candidate) > maxWidth) {
        ctx.fillText(line, x, top + halfLine);
        top += lineHeight;
        line = word;
      } else {
        line = candidate;
      }
    });
    if (line) {
      ctx.fillText(line, x, top + halfLine);
      top += lineHeight;
    }
  });
}

function roundedRectangle(ctx, x, y, w, h, radius) {
  ctx.beginPath();
  radius = Math.max(0, Math.min(radius || 0, w / 2, h / 2));
  if (radius <= 0) {
    ctx.rect(x, y, w, h);
  } else if (ctx.roundRect) {
    ctx.roundRect(x, y, w, h, radius);
  } else {
    ctx.moveTo(x + radius, y);
    ctx.arc(x + w - radius, y + radius, radius, -Math.PI / 2, 0);
    ctx.arc(x + w - radius, y + h - radius, radius, 0, Math.PI / 2);
    ctx.arc(x + radius, y + h - radius, radius, Math.PI / 2, Math.PI);
    ctx.arc(x + radius, y + radius, radius, Math.PI, Math.PI * 1.5);
    ctx.closePath();
  }
}

function isTransparent(colour) {
  return !colour || colour == 'transparent' || colour == 'வெளிப்படை' || colour == 'none';
}

function drawBox(x, y, w, h, radius, fill, border, borderWidth) {
  var ctx = drawingContext();
  if (!ctx) return;
  roundedRectangle(ctx, x, y, w, h, radius);
  if (!isTransparent(fill)) {
    ctx.fillStyle = drawColour(fill);
    ctx.fill();
  }
  if (border && borderWidth > 0) {
    ctx.strokeStyle = drawColour(border);
    ctx.lineWidth = borderWidth;
    ctx.stroke();
  }
}

// The press states, filled in from runtime/web/frame_facts.def when the tool is built.
var PRESS = {/* frame_facts.def: IRVAM_PRESS_STATE */};
var RIPPLE_MS = 420;
function drawButton(x, y, w, h, radius, fill, border, borderWidth, state) {
  var ctx = drawingContext();
  if (!ctx) return;
  var transparent = !fill || fill == 'transparent';
  var pressed = state == PRESS.CLICKED || state == PRESS.HELD, hover = state == PRESS.HOVER;
  if (!transparent) {
    var shadow = pressed ? [1.0, 2.0, 0.16] : hover ? [2.5, 6.0, 0.25] : [2.0, 4.0, 0.20];
    ctx.save();
    ctx.shadowColor = 'rgba(0, 0, 0, ' + shadow[2] + ')';
    ctx.shadowOffsetX = 0;
    ctx.shadowOffsetY = shadow[0];
    ctx.shadowBlur = shadow[1];
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.fillStyle = drawColour(fill);
    ctx.fill();
    restoreContext(ctx);
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.fillStyle = drawColour(fill);
    ctx.fill();
  }
  if (hover || pressed) {
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.fillStyle = hover ? 'rgba(255, 255, 255, 0.08)'
                          : transparent ? 'rgba(255, 255, 255, 0.14)' : 'rgba(0, 0, 0, 0.14)';
    ctx.fill();
  }
  if (border && borderWidth > 0) {
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.strokeStyle = drawColour(border);
    ctx.lineWidth = borderWidth;
    ctx.stroke();
  } else if (hover && !transparent) {
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.strokeStyle = 'rgba(255, 255, 255, 0.20)';
    ctx.lineWidth = 1;
    ctx.stroke();
  }
  drawRipples(ctx, x, y, w, h, radius, state);
}

function drawRipples(ctx, x, y, w, h, radius, state) {
  var ripples = window.irvamRipples || (window.irvamRipples = []);
  var now = performance.now();
  if (state == PRESS.CLICKED) {
    var mouseX = window.mouseX, mouseY = window.mouseY;
    ripples.push({
      cx: mouseX >= x && mouseX <= x + w ? mouseX : x + w / 2,
      cy: mouseY >= y - 10 && mouseY <= y + h + 10 ? mouseY : y + h / 2,
      maxRadius: 1.25 * Math.sqrt(w * w + h * h), start: now, duration: RIPPLE_MS, x: x, y: y, w: w, h: h,
      radius: radius});
  }
  var mine = ripples.filter(function (ripple) { return ripple.x == x && Math.abs(ripple.y - y) < 15; });
  if (mine.length) {
    ctx.save();
    roundedRectangle(ctx, x, y, w, h, radius);
    ctx.clip();
    mine.forEach(function (ripple) {
      var progress = (now - ripple.start) / ripple.duration;
      if (progress < 0 || progress > 1) return;
      ctx.beginPath();
      ctx.arc(ripple.cx, ripple.cy, ripple.maxRadius * (1 - Math.pow(1 - progress, 2.5)), 0, Math.PI * 2);
      ctx.fillStyle = 'rgba(255, 255, 255, ' + (0.35 * (1 - progress)).toFixed(3) + ')';
      ctx.fill();
    });
    restoreContext(ctx);
  }
  if (ripples.length > 25) {
    window.irvamRipples = ripples.filter(function (ripple) { return now - ripple.start <= ripple.duration; });
  }
}

// Images: from the data pack when it holds the path, else fetched by address; kept for the page's life.
var SAFE_IMAGE_ADDRESS = /^(?:https?:|data:image\/|blob:|[^:]*$)/i;
function image(path) {
  var images = window.irvamImgs || (window.irvamImgs = {});
  if (images[path]) return images[path];
  var element = new Image();
  var packed = files.get(path) || files.get('/' + path.replace(/^\.?\/+/, ''));
  if (packed) {
    element.src = URL.createObjectURL(new Blob([packed]));
  } else if (SAFE_IMAGE_ADDRESS.test(path)) {
    element.src = path;
  }
  images[path] = element;
  return element;
}

function loaded(element) { return element.complete && element.naturalWidth > 0; }

function drawImage(x, y, w, h, radius, path) {
  var ctx = drawingContext();
  if (!ctx || !path) return;
  var element = image(path);
  if (!loaded(element)) return;
  ctx.save();
  roundedRectangle(ctx, x, y, w, h, radius);
  ctx.clip();
  if (/profile|avatar/.test(path) && radius > 0 && h > 0) {
    var boxRatio = w / h, width = element.naturalWidth, height = element.naturalHeight;
    var sourceWidth = width, sourceHeight = height;
    if (width / height > boxRatio) sourceWidth = height * boxRatio; else sourceHeight = width / boxRatio;
    ctx.drawImage(element, (width - sourceWidth) / 2, (height - sourceHeight) / 2, sourceWidth, sourceHeight, x, y, w, h);
  } else {
    ctx.drawImage(element, x, y, w, h);
  }
  restoreContext(ctx);
}

function drawCircleAvatar(x, y, diameter, fill, border, borderWidth, path, text) {
  var ctx = drawingContext();
  if (!ctx) return;
  var radius = diameter / 2, cx = x + radius, cy = y + radius;
  ctx.beginPath();
  ctx.arc(cx, cy, radius, 0, Math.PI * 2);
  ctx.fillStyle = drawColour(fill || '#334155');
  ctx.fill();
  if (path) {
    var element = image(path);
    if (loaded(element)) {
      var side = Math.min(element.naturalWidth, element.naturalHeight);
      ctx.save();
      ctx.beginPath();
      ctx.arc(cx, cy, radius, 0, Math.PI * 2);
      ctx.clip();
      ctx.drawImage(element, (element.naturalWidth - side) / 2, (element.naturalHeight - side) / 2, side, side,
                    x, y, diameter, diameter);
      restoreContext(ctx);
    }
  }
  if (text) drawText(cx, cy - Math.floor(diameter * 0.4 * 1.4) / 2, text, '#FFFFFF', diameter * 0.4, 'center', '600', 0);
  if (border && borderWidth > 0) {
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, Math.PI * 2);
    ctx.strokeStyle = drawColour(border);
    ctx.lineWidth = borderWidth;
    ctx.stroke();
  }
}

function drawCircularProgress(cx, cy, radius, lineWidth, track, main, value) {
  var ctx = drawingContext();
  if (!ctx) return;
  ctx.lineCap = 'round';
  ctx.lineWidth = lineWidth;
  ctx.beginPath();
  ctx.arc(cx, cy, radius, 0, Math.PI * 2);
  ctx.strokeStyle = drawColour(track || '#1E293B');
  ctx.stroke();
  var start = -Math.PI / 2 + (value < 0 ? (Date.now() % 3600000) / 200 : 0);
  var end = value >= 0 && value <= 100 ? -Math.PI / 2 + value / 100 * Math.PI * 2 : start + 1.4 * Math.PI;
  ctx.beginPath();
  ctx.arc(cx, cy, radius, start, end);
  ctx.strokeStyle = drawColour(main || '#38BDF8');
  ctx.stroke();
}

function drawLinearProgress(x, y, w, h, radius, track, main, value) {
  var ctx = drawingContext();
  if (!ctx) return;
  roundedRectangle(ctx, x, y, w, h, radius);
  ctx.fillStyle = drawColour(track || '#1E293B');
  ctx.fill();
  ctx.save();
  ctx.clip();
  var barWidth = value >= 0 ? Math.max(h, w * Math.min(1, value / 100)) : 0.35 * w;
  var barX = value >= 0 ? x : x + ((Date.now() / 4) % (w + 0.35 * w)) - 0.35 * w;
  roundedRectangle(ctx, barX, y, barWidth, h, radius);
  ctx.fillStyle = drawColour(main || '#38BDF8');
  ctx.fill();
  restoreContext(ctx);
}

function drawRadio(x, y, diameter, selected, active, inactive, background, lineWidth) {
  var ctx = drawingContext();
  if (!ctx) return;
  active = active || '#38BDF8';
  var r = diameter / 2;
  ctx.beginPath();
  ctx.arc(x + r, y + r, r, 0, Math.PI * 2);
  if ((background || 'transparent') != 'transparent') {
    ctx.fillStyle = drawColour(background);
    ctx.fill();
  }
  ctx.lineWidth = lineWidth;
  ctx.strokeStyle = drawColour(selected ? active : inactive || '#64748B');
  ctx.stroke();
  if (selected) {
    ctx.beginPath();
    ctx.arc(x + r, y + r, r * 0.5, 0, Math.PI * 2);
    ctx.fillStyle = drawColour(active);
    ctx.fill();
  }
}

function drawSwitch(x, y, w, h, on, onTrack, offTrack, offBorder, thumb) {
  var ctx = drawingContext();
  if (!ctx) return;
  roundedRectangle(ctx, x, y, w, h, h / 2);
  ctx.fillStyle = drawColour(on ? onTrack || '#38BDF8' : offTrack || '#1E293B');
  ctx.fill();
  if (!on) {
    ctx.strokeStyle = drawColour(offBorder || '#475569');
    ctx.lineWidth = 1.5;
    ctx.stroke();
  }
  var diameter = h - 5;
  var left = on ? x + w - diameter - 2.5 : x + 2.5;
  ctx.save();
  ctx.shadowColor = 'rgba(0, 0, 0, 0.28)';
  ctx.shadowBlur = 4;
  ctx.shadowOffsetY = 1.5;
  ctx.beginPath();
  ctx.arc(left + diameter / 2, y + 2.5 + diameter / 2, diameter / 2, 0, Math.PI * 2);
  ctx.fillStyle = drawColour(thumb || '#ffffff');
  ctx.fill();
  restoreContext(ctx);
}

function drawSlider(x, y, w, h, ratio, trackHeight, thumbSize, active, inactive, thumb, thumbBorder) {
  var ctx = drawingContext();
  if (!ctx) return;
  active = active || '#38BDF8';
  var top = y + (h - trackHeight) / 2;
  roundedRectangle(ctx, x, top, w, trackHeight, trackHeight / 2);
  ctx.fillStyle = drawColour(inactive || '#334155');
  ctx.fill();
  if (w * ratio > 0) {
    roundedRectangle(ctx, x, top, w * ratio, trackHeight, trackHeight / 2);
    ctx.fillStyle = drawColour(active);
    ctx.fill();
  }
  ctx.save();
  ctx.shadowColor = 'rgba(0, 0, 0, 0.35)';
  ctx.shadowBlur = 5;
  ctx.shadowOffsetY = 2;
  ctx.beginPath();
  ctx.arc(x + w * ratio, y + h / 2, thumbSize / 2, 0, Math.PI * 2);
  ctx.fillStyle = drawColour(thumb || '#ffffff');
  ctx.fill();
  restoreContext(ctx);
  ctx.strokeStyle = drawColour(thumbBorder || active);
  ctx.lineWidth = 2.5;
  ctx.stroke();
}

function clipPush(x, y, w, h) {
  var ctx = drawingContext();
  if (!ctx) return;
  ctx.save();
  ctx.beginPath();
  ctx.rect(x, y, w, h);
  ctx.clip();
}

function clipPop() {
  var ctx = drawingContext();
  if (ctx) restoreContext(ctx);
}
