// The toolbar: each control shows a setting (its data-setting names it as the settings file
// does) or does what the window does with a key. Until the game has started the controls are
// disabled; on a small screen or a phone the ones past the first row sit behind More.
export function wireToolbar({ bar, settings, changed, actions, afterChoice }) {
  for (const control of bar.querySelectorAll('[data-setting]')) {
    const name = control.dataset.setting;
    if (control.type === 'checkbox') control.checked = settings[name];
    else control.value = String(settings[name]);
    control.addEventListener(control.type === 'range' ? 'input' : 'change', () => {
      settings[name] = control.type === 'checkbox' ? control.checked
        : control.type === 'range' ? Number(control.value) : control.value;
      changed(name);
      // After a choice the keys go back to the game, but for the slider, which takes arrows.
      if (control.type !== 'range') afterChoice();
    });
    // Esc leaves a list without a choice, and gives the keys back too.
    if (control.tagName === 'SELECT') {
      control.addEventListener('keydown', (event) => {
        if (event.key !== 'Escape') return;
        event.stopPropagation();  // the Esc is the list's, not the game's
        afterChoice();
      });
    }
  }
  for (const button of bar.querySelectorAll('button[data-action]')) {
    button.addEventListener('click', () => actions[button.dataset.action]());
  }
  const more = bar.querySelector('#more');
  more.addEventListener('click', () => {
    const open = bar.classList.toggle('open');
    more.setAttribute('aria-expanded', String(open));
  });
  for (const control of bar.querySelectorAll('button, input, select')) control.disabled = false;
}

export function showPressed(button, pressed, labels) {
  button.setAttribute('aria-pressed', String(pressed));
  button.textContent = pressed ? labels[1] : labels[0];
}
