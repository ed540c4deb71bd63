// With the cinema area: it registers the readers of every area up to this one,
// the cinema readers included, into the image's table.
// Puts every image-file reader into the table aImage::Load and aImage::Save
// choose from. Called once at start-up by each program and tool that loads
// pictures.
#pragma once

void RegisterImageFileReaders();
