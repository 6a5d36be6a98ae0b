// The browser's language tags (BCP 47: a language, an optional script, an optional region)
// read into what the host takes: the language with its script, which tells written forms
// apart (zh-Hant from zh-Hans), and a two-letter country, empty when no tag names one. A tag
// that is no language at all ("C" from a system without a locale, "", "und") gives nothing,
// and the host then plays in its default, as on a desktop without a locale.
'use strict';
(function (root, make) {
  const api = make();
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.vgLocale = api;
})(globalThis, () => {
  const kNone = Object.freeze({ language: '', script: '', region: '' });

  /// One tag's parts, case-normalised ("zh-hant-tw" gives zh, Hant, TW). System locale
  /// spellings ("pt_BR.UTF-8", "de_DE@euro") are read too.
  function parseTag(text) {
    if (typeof text !== 'string') return kNone;
    const parts = text.trim().split(/[.@]/)[0].split(/[-_]/);
    const language = parts[0].toLowerCase();
    if (!/^([a-z]{2,3}|[a-z]{5,8})$/.test(language) || language === 'und' || language === 'posix')
      return kNone;
    let i = 1;
    // Extended language subtags (zh-yue) come only after a two- or three-letter language.
    if (language.length <= 3) while (i < parts.length && i <= 3 && /^[a-z]{3}$/i.test(parts[i])) i++;
    let script = '';
    if (i < parts.length && /^[a-z]{4}$/i.test(parts[i])) {
      script = parts[i][0].toUpperCase() + parts[i].slice(1).toLowerCase();
      i++;
    }
    let region = '';
    if (i < parts.length && /^([a-z]{2}|[0-9]{3})$/i.test(parts[i])) region = parts[i].toUpperCase();
    return { language, script, region };
  }

  /// Only a two-letter region names a country; "419" (Latin America) is an area of many.
  const isCountry = (region) => /^[A-Z]{2}$/.test(region);

  /// What the host is told: `first` is navigator.language, `others` navigator.languages.
  /// The country comes from the first tag, else from another tag of the same language,
  /// else from any other tag; none at all is a normal answer.
  function hostLocale(first, others) {
    const tags = [first].concat(Array.isArray(others) ? others : []).map(parseTag);
    const main = tags.find((t) => t.language) || kNone;
    let country = isCountry(main.region) ? main.region : '';
    if (!country && main.language) {
      const same = tags.find((t) => t.language === main.language && isCountry(t.region));
      const any = tags.find((t) => isCountry(t.region));
      country = (same || any || kNone).region;
    }
    return {
      language: main.language && (main.script ? main.language + '-' + main.script : main.language),
      country,
      // The same choice spelt as a system locale, for what reads LANG.
      posix: main.language ? main.language + (country ? '_' + country : '') + '.UTF-8' : 'C.UTF-8',
    };
  }

  return { parseTag, hostLocale };
});
