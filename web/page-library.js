// JavaScript helpers of the browser's SDL that its library code calls but
// does not pull into the link by itself (without them the start fails with
// "autoResumeAudioContext is not defined").
mergeInto(LibraryManager.library, {
  marblewick_page_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  marblewick_page_helpers: function () {},

  // The device pixels the canvas draws per CSS pixel, as SDL asks for them
  // when it sizes the canvas: at most 2. A sharper phone screen (3 and more)
  // would more than double the pixels to fill for no picture a player sees.
  emscripten_get_device_pixel_ratio__sig: "d",
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2);
  },
});
