// eslint for the page's JavaScript (web/), its browser tests (tests/web/)
// and its figures (bench/web/): the recommended rules, with each file's own
// globals.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["web/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    // The explorer's thread: a module, after the compiled module's script,
    // which defines createExplorerModule in the same module.
    files: ["web/worker.js"],
    languageOptions: { sourceType: "module", globals: { ...globals.worker, createExplorerModule: "readonly" } },
  },
  {
    // Node's test runner and the page's figures, with functions that run
    // inside the page.
    files: ["tests/web/**/*.js", "bench/web/**/*.js"],
    languageOptions: { sourceType: "commonjs", globals: { ...globals.node, ...globals.browser } },
  },
  {
    rules: {
      "no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
      eqeqeq: "error",
      "prefer-const": "error",
      "no-var": "error",
    },
  },
];
