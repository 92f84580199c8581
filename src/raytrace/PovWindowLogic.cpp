#include "raytrace/PovWindowLogic.h"

namespace quorvel {

PovBondSize BondSizeForWidth(int bondWidth) {
  if (bondWidth <= 2) return PovBondSize::Thin;
  if (bondWidth <= 5) return PovBondSize::Medium;
  return PovBondSize::Thick;
}

PovOptions OptionsAtOpen(const ViewerTicks& viewer) {
  PovOptions options;
  options.BondSize = BondSizeForWidth(viewer.bondWidth);
  if (viewer.atomSizeItem >= 1 && viewer.atomSizeItem <= 4)
    options.AtomSize = static_cast<PovAtomSize>(viewer.atomSizeItem);
  options.AtomsVisible = viewer.atomsVisible;
  options.BondsVisible = viewer.bondsVisible;
  return options;
}

std::string SurfaceStatus(PovSurface surface) {
  switch (surface) {
    case PovSurface::Shiny:
      return "Surface: Shiny";
    case PovSurface::Matt:
      return "Surface: Matt";
    case PovSurface::PolishedChrome:
      return "Surface: Polished Chrome";
    case PovSurface::Cork:
      return "Surface: Cork";
    case PovSurface::MetallicFinish:
      return "Surface: Metallic Finish";
    case PovSurface::Glass:
      return "Surface: Glass";
  }
  return {};
}

std::string VisibleStatus(const PovOptions& options) {
  std::string text = "Visible: ";
  if (options.AtomsVisible) text += "Atoms, ";
  if (options.BondsVisible) text += "Bonds, ";
  if (options.FloorVisible) text += "Floor, ";
  if (options.SkyVisible) text += "Sky, ";
  return text;
}

std::string AtomSizeStatus(PovAtomSize size) {
  switch (size) {
    case PovAtomSize::VerySmall:
      return "Sizes (Atoms): Very small";
    case PovAtomSize::Small:
      return "Sizes (Atoms): Small";
    case PovAtomSize::Covalent:
      return "Sizes (Atoms): Covalent";
    case PovAtomSize::Vdw:
      return "Sizes (Atoms): VDW";
  }
  return {};
}

std::string BondSizeStatus(PovBondSize size) {
  switch (size) {
    case PovBondSize::Thin:
      return "Size(Bonds): Thin";
    case PovBondSize::Medium:
      return "Size(Bonds): Medium";
    case PovBondSize::Thick:
      return "Size(Bonds): Thick";
  }
  return {};
}

std::string PerspectiveStatus(PovPerspective perspective) {
  switch (perspective) {
    case PovPerspective::Strong:
      return "Perspective: Strong";
    case PovPerspective::Normal:
      return "Perspective: Normal";
    case PovPerspective::Weak:
      return "Perspective: Weak";
  }
  return {};
}

std::string QualityStatus(PovQuality quality) {
  switch (quality) {
    case PovQuality::Low:
      return "Quality: Low";
    case PovQuality::Medium:
      return "Quality: Medium (Slow)";
    case PovQuality::High:
      return "Quality: High (Very Slow)";
    case PovQuality::Excellent:
      return "Quality: Excellent (Extremely Slow)";
  }
  return {};
}

void ChooseCreate(PathBoxStates& boxes, bool animation) { boxes.dta = animation; }

std::string ChooseProcessMode(PathBoxStates& boxes, PovProcessMode mode) {
  switch (mode) {
    case PovProcessMode::PrepareOnly:
      boxes.dta = false;
      boxes.aawin = false;
      return {};
    case PovProcessMode::ProcessNow:
      boxes.dta = true;
      boxes.aawin = boxes.psp = boxes.lview = false;
      return "This option requires 'povray', and if an animation is to be created, 'dta' to be "
             "installed on your system.";
    case PovProcessMode::ProcessAndView:
      boxes.dta = boxes.aawin = boxes.psp = boxes.lview = true;
      return "This option requires a) 'povray' and 'lview'/'psp' (for single images), or b) "
             "'povray', 'dta' and 'aawin' (for animations) to be installed on your system.";
  }
  return {};
}

std::string PovHelpText() {
  return "You must enter a filename (with a .pov extension), select the options you desire, and "
         "then click on the 'Go' button.\n"
         "This will generate the .pov and .bat files needed to run POV-ray, and then optionally "
         "run the approprate programs.\n"
         "\n"
         "The menu items include:\n"
         "a) File provides a means of exiting this window\n"
         "b) Surface alters the appearance of the atoms;\n"
         "c) Visibility controls what will appear in the generated image;\n"
         "d) Sizes adjusts the radii of the atoms and bonds;\n"
         "e) Perspective is similar to using a wide-angle, normal, or telephoto camera lens to "
         "view the molecule; and\n"
         "f) Quality mainly controls the size of the generated image, although anti-aliasing is "
         "used during the generation of the highest quality image.\n"
         "g) Help - Provides a summary of this information\n"
         "h) About - Provides general information about this module and the programs it "
         "interacts with.";
}

std::string PovAboutText(const std::string& ftpSite) {
  return "This module generates either single ray-traced images, or an animation sequence of "
         "multiple ray-traced images.\n\n"
         "The high quality images are created by a Freeware ray-tracing program called "
         "Persistance of Vision (V2.0). This program can produce excellent images (the opening "
         "screen of QUORVEL has an example).\n\n"
         "POV is Freeware and is available by anonymous FTP from:\n" +
         ftpSite +
         "\n\nPOV is in a self-extracting archive file POVIBM.exe.\n\n"
         "To create animation sequences the shareware program 'Dave's Targa Animater' is "
         "required.\n\n"
         "To view an anmation sequence he freeware program 'AAwin' is required\n\n"
         "To view single images either the shareware program 'lview' or registered version of "
         "'PSP' is required.";
}

}  // namespace quorvel
