// The game's share in a page (engine/sdl/page_share.cpp): the browser's own share sheet where it
// shares files (phones, some desktops), else the picture downloaded, for the player to keep or
// send on. True once handed over; false, with a line in the console, when the file cannot be read.
Module.sharePicture = function (path, mimeType, text, subject) {
  var file;
  try {
    file = new File([FS.readFile(path)], path.substring(path.lastIndexOf('/') + 1),
                    { type: mimeType });
  } catch (e) {
    console.warn('share: cannot read ' + path + ': ' + e);
    return false;
  }
  if (navigator.canShare && navigator.canShare({ files: [file] })) {
    // A sheet the player closes rejects the promise: nothing more to do then.
    navigator.share({ files: [file], text: text, title: subject }).catch(function (e) {
      console.warn('share: ' + e);
    });
    return true;
  }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = file.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  return true;
};
