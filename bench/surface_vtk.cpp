/*
 * Runs VTK's flying edges over a caller's block of samples so that its cost can be measured. The
 * constructor wires array, image and filter together once, Run makes the filter compute, and the
 * two counts read the output of the last Run. The samples must outlive every Run.
 */
#include "bench/surface_vtk.h"

#include <vtkFloatArray.h>
#include <vtkFlyingEdges3D.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkSMPTools.h>

namespace valdrek::bench {

struct VtkFlyingEdges::Impl {
  vtkNew<vtkFloatArray> scalars;
  vtkNew<vtkImageData> image;
  vtkNew<vtkFlyingEdges3D> edges;
};

VtkFlyingEdges::VtkFlyingEdges(float* samples, int nx, int ny, int nz, float value)
    : impl_(new Impl) {
  impl_->scalars->SetName("potential");
  // Kept by the caller: VTK must not free it.
  impl_->scalars->SetArray(samples, static_cast<vtkIdType>(nx) * ny * nz, 1);
  impl_->image->SetDimensions(nx, ny, nz);
  impl_->image->GetPointData()->SetScalars(impl_->scalars);
  impl_->edges->SetInputData(impl_->image);
  impl_->edges->SetValue(0, value);
  impl_->edges->ComputeNormalsOff();
  impl_->edges->ComputeGradientsOff();
  impl_->edges->ComputeScalarsOff();
}

VtkFlyingEdges::~VtkFlyingEdges() = default;

void VtkFlyingEdges::Run() {
  // Without this, Update would find the pipeline unchanged and skip the work, leaving repeated
  // runs with nothing to time.
  impl_->edges->Modified();
  impl_->edges->Update();
}

int64_t VtkFlyingEdges::Points() const {
  return impl_->edges->GetOutput()->GetNumberOfPoints();
}

int64_t VtkFlyingEdges::Triangles() const {
  return impl_->edges->GetOutput()->GetNumberOfCells();
}

void VtkFlyingEdges::SetThreads(int threads) {
  vtkSMPTools::Initialize(threads);
}

}  // namespace valdrek::bench
