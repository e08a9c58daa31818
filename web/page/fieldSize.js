// @ts-check
// The field's size when no scene fixes it: as large as the room beside the controls allows, in
// field pixels at the chosen enlargement, up to the model's largest field.
'use strict';

const LargestField = { width: 2048, height: 1024 };
const SmallestField = { width: 160, height: 120 };

/** @param {{canvas: HTMLCanvasElement}} page */
function fittedField(page) {
    const zoom = Number(/** @type {HTMLSelectElement} */ (document.getElementById('zoom')).value) || 1;
    const row = /** @type {HTMLElement} */ (document.getElementById('fieldRow'));
    const box = /** @type {HTMLElement} */ (document.getElementById('fieldBox'));
    const below = /** @type {HTMLElement} */ (document.getElementById('timeBar'));
    // The border of the field's box and a margin, so that no scroll bar appears.
    const width = row.clientWidth - 4;
    const top = box.getBoundingClientRect().top + window.scrollY;
    const height = window.innerHeight - top - below.offsetHeight - 24;
    const fit = (/** @type {number} */ room, /** @type {number} */ least, /** @type {number} */ most) =>
        Math.max(least, Math.min(most, Math.floor(room / zoom)));
    return {
        width: fit(width, SmallestField.width, LargestField.width),
        height: fit(height, SmallestField.height, LargestField.height),
    };
}
