// JavaScript helpers of the browser's SDL that its library code calls but
// does not pull into the link by itself (without them the start fails with
// "autoResumeAudioContext is not defined").
mergeInto(LibraryManager.library, {
  marblewick_page_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  marblewick_page_helpers: function () {},
});
