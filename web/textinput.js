'use strict';
// A real text input over the game's focused text field, so that a phone
// opens its keyboard: what the keyboard types, pastes or composes (IME) goes
// to the game's field, and the input always shows the field's own text
// (the game cuts it at its length and filters pasted codes).
var StowlarkTextInput = (function () {
  let Module = null, input = null, composing = false;

  function call(op, text) {
    const reply = Module.ccall('stowlark_text', 'string', ['number', 'string'], [op, text || '']);
    return JSON.parse(reply);
  }

  function mirror(state) {
    if (state.focused && !composing && input.value !== state.text) input.value = state.text;
  }

  function send() {
    if (!composing) mirror(call(0, input.value));
  }

  function create(canvas) {
    input = document.createElement('input');
    input.id = 'textInput';
    input.type = 'text';
    input.autocomplete = 'off';
    // Codes are case-sensitive: the keyboard changes nothing the player types.
    input.autocapitalize = 'off';
    input.setAttribute('autocorrect', 'off');
    input.spellcheck = false;
    input.enterKeyHint = 'done';
    input.setAttribute('aria-label', 'text');
    input.style.display = 'none';
    canvas.parentNode.appendChild(input);
    input.addEventListener('compositionstart', () => { composing = true; });
    input.addEventListener('compositionend', () => { composing = false; send(); });
    input.addEventListener('input', (e) => { if (!e.isComposing) send(); });
    input.addEventListener('paste', (e) => {
      const text = e.clipboardData && e.clipboardData.getData('text');
      if (text == null) return;
      e.preventDefault();
      mirror(call(1, text));
    });
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && !e.isComposing) {
        e.preventDefault();
        call(2);
      } else if (e.key === 'Escape') {
        input.blur();
        canvas.focus();
      }
    });
  }

  return {
    install(module, canvas) {
      Module = module;
      create(canvas);
      // Called by the game each time its focused field or its place changes:
      // the field's rectangle in CSS pixels of the canvas, or nothing.
      module.stowlarkTextField = (focused, x, y, w, h, text) => {
        if (!focused) {
          input.style.display = 'none';
          if (document.activeElement === input) input.blur();
          return;
        }
        const r = canvas.getBoundingClientRect();
        Object.assign(input.style, {
          display: 'block', left: r.left + x + 'px', top: r.top + y + 'px', width: w + 'px', height: h + 'px',
          fontSize: Math.max(12, Math.round(h * 0.42)) + 'px',
        });
        if (!composing) input.value = text;
        if (document.activeElement !== input) input.focus({ preventScroll: true });
      };
    },
    element: () => input,
  };
})();
