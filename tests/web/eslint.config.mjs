// ESLint over the page's modules (web/src) and the web tests: above all, no
// import circle among the page's modules, so that the game's state stays at
// the bottom and the views above it (run by tools/web/lint.sh).
import js from '@eslint/js';
import importPlugin from 'eslint-plugin-import';
import globals from 'globals';

export default [
    js.configs.recommended,
    {
        files: ['web/src/**/*.js'],
        plugins: { import: importPlugin },
        languageOptions: {
            ecmaVersion: 2020,
            sourceType: 'module',
            globals: { ...globals.browser, createQuill: 'readonly' },
        },
        rules: {
            'import/no-cycle': ['error', { maxDepth: Infinity }],
            'import/no-unresolved': 'error',
            'import/named': 'error',
            'no-unused-vars': ['error', { caughtErrors: 'none' }],
        },
    },
    {
        files: ['web/sw.js'],
        languageOptions: { ecmaVersion: 2020, sourceType: 'script', globals: { ...globals.serviceworker } },
        rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] },
    },
    {
        files: ['tests/web/**/*.mjs', 'tools/web/**/*.mjs'],
        languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
        rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] },
    },
    { ignores: ['**/node_modules/**', 'build*/**'] },
];
