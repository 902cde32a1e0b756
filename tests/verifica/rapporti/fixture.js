// The hand-made report objects of fixture/, and the modules under test.
'use strict';
const fs = require('fs');
const path = require('path');

const radice = path.join(__dirname, '..', '..', '..');
const html = require(path.join(radice, 'verifica', 'lib', 'html.js'));
const csv = require(path.join(radice, 'verifica', 'lib', 'csv.js'));
const verdetti = require(path.join(radice, 'web', 'pagina', 'verdetti.js'));

const fixture = (nome) => JSON.parse(fs.readFileSync(path.join(__dirname, 'fixture', nome + '.json'), 'utf8'));

module.exports = { html, csv, verdetti, fixture };
